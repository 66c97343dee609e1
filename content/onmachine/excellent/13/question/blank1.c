/*
 * Goes over the pairs of rows i < j of a word table, changing rows in place, then prints the
 * table.
 */
#include <stdio.h>
#include <string.h>
#define M 5
#define N 20

void fun(char a[][N], int m)
{
    int i, j;
    /* As wide as a row, so whatever fits a row fits here too. */
    char t[N];
    for (i = 0; i < m - 1; i++)
        for (j = i + 1; j < m; j++)
/**********found**********/
            if (___1___ > 0)
            {
/**********found**********/
                strcpy(t, ___2___);
                strcpy(a[i], a[j]);
/**********found**********/
                strcpy(___3___, t);
            }
}

int main(void)
{
    char a[M][N] = {"pear", "apple", "orange", "banana", "grape"};
    int i;
    fun(a, M);
    for (i = 0; i < M; i++)
        printf("%s\n", a[i]);
    return 0;
}
