/*
 * Fills in each student's average of three scores and prints it with two decimals.
 */
#include <stdio.h>
#define N 3

struct student
{
    char num[10];
    double s[3];
    double ave;
};

void fun(struct student *p, int n)
{
    int i, j;
    double sum;
    for (i = 0; i < n; i++)
    {
        /* Reset for each student, or earlier scores would carry over into later averages. */
        sum = 0;
        for (j = 0; j < 3; j++)
/**********found**********/
            sum += p[i].s[j];
/**********found**********/
        p[i].ave = sum / 3;
    }
}

int main(void)
{
    /* fun overwrites the zero in ave: GA001 gets (85 + 90 + 77) / 3 = 84. */
    struct student st[N] = {{"GA001", {85, 90, 77}, 0},
                            {"GA002", {60, 72.5, 88}, 0},
                            {"GA003", {95, 99, 97}, 0}};
    int i;
/**********found**********/
    fun(st, N);
    for (i = 0; i < N; i++)
        printf("%s %.2f\n", st[i].num, st[i].ave);
    return 0;
}
