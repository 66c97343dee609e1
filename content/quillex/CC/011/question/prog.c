/*
 * Sets up six student records and passes them to fun with a separate result record.
 */
#include <stdio.h>
#define N 6

struct student
{
    /* Nine characters fit, plus the terminator. */
    char num[10];
    char name[12];
    int score;
};

/* 请勿改动主函数main和其它函数中的任何内容，仅在函数fun的花括号中填入你编写的若干语句。 */
void fun(struct student a[], int n, struct student *h)
{

}

int main(void)
{
    /* Two records share the highest score, 98, so the sample contains a tie. */
    struct student s[N] = {{"A01", "ZhangSan", 81}, {"A02", "LiSi", 93},
                           {"A03", "WangWu", 67}, {"A04", "ZhaoLiu", 98},
                           {"A05", "SunQi", 98}, {"A06", "ZhouBa", 75}};
    struct student top;
    fun(s, N, &top);
    printf("%s %s %d\n", top.num, top.name, top.score);
    return 0;
}
